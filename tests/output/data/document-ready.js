   $('#$ID$-button').on('click', function()
   {
      if (!$('#$ID$').hasClass('open'))
      {
         $('#$ID$').removeClass('close');
         $('#$ID$').addClass('open');
         $('#$ID$-close').show();
      }
   });
   $('#$ID$-close').on('click', function()
   {
      if ($('#$ID$').hasClass('open'))
      {
         $('#$ID$').addClass('close');
         $('#$ID$-close').hide();
         setTimeout(function(){ $('#$ID$').removeClass('open'); }, 1300);
      }
   });
   $('#$ID$ .menu-link.sub').on('click', function()
   {
      if ($(this).hasClass('active'))
      {
         $(this).removeClass('active');
      }
      else
      {
         $(this).addClass('active');
      }
   });
